import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        scanner sc = new scanner(System.in);
        System.out.println(sc.nextLine());
    }
}
