import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        Scanner sc = new Scanner(System.In);
        System.out.println(sc.nextLine());
    }
}
