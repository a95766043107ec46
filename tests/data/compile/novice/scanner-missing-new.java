import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        Scanner sc = Scanner(System.in);
        System.out.println(sc.nextInt());
    }
}
